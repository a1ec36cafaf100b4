-- The fruit hanging on the screen's right of the tree, four cells away: a
-- swollen crimson fruit on its stalk.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.DungeonEffect)
  do
    local img = anim_rect(1030, 300, 20, 60, 70, 90, 40, 255)
    AnimSys.image_animloop(img, 1, 6, 4, 0, 2.0)
    AnimSys.image_animplay(img, 0, true, 0)
  end
  do
    local img = anim_rect(1000, 340, 80, 80, 200, 30, 60, 255)
    AnimSys.image_animloop(img, 1, 6, 4, 0, 2.0)
    AnimSys.image_animplay(img, 0, true, 0)
  end
  do
    local img = anim_rect(1015, 355, 20, 20, 255, 200, 210, 220)
    AnimSys.image_animloop(img, 1, 6, 4, 0, 2.0)
    AnimSys.image_animplay(img, 0, true, 0)
  end
end
