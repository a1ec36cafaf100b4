-- The withered fruit on the screen's right of the tree: a grey husk.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.DungeonEffect)
  do
    local img = anim_rect(1030, 320, 20, 40, 70, 60, 40, 255)
    AnimSys.image_animloop(img, 1, 6, 4, 0, 2.0)
    AnimSys.image_animplay(img, 0, true, 0)
  end
  do
    local img = anim_rect(1010, 360, 60, 50, 110, 100, 90, 230)
    AnimSys.image_animloop(img, 1, 6, 4, 0, 2.0)
    AnimSys.image_animplay(img, 0, true, 0)
  end
end
