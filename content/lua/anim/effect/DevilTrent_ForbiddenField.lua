-- The forbidden field: a violet dome over the tree, shimmering while its
-- fruits live.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.DungeonEffect)
  do
    local img = anim_rect(400, 0, 480, 440, 170, 90, 230, 70)
    AnimSys.image_animloop(img, 1, 6, 4, 0, 2.0)
    AnimSys.image_animplay(img, 0, true, 0)
  end
  do
    local img = anim_rect(420, 20, 440, 400, 220, 170, 255, 40)
    AnimSys.image_animloop(img, 1, 6, 4, 0, 2.0)
    AnimSys.image_animplay(img, 0, true, 0)
  end
end
