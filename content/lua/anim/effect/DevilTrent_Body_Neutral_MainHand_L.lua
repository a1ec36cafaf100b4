-- The tree's left arm at rest: a crooked bough hanging beside the trunk.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.DungeonEffect)
  do
    local img = anim_rect(465, 190, 130, 30, 80, 52, 34, 250)
    AnimSys.image_animloop(img, 1, 6, 4, 0, 2.0)
    AnimSys.image_animplay(img, 0, true, 0)
  end
  do
    local img = anim_rect(445, 210, 30, 90, 80, 52, 34, 250)
    AnimSys.image_animloop(img, 1, 6, 4, 0, 2.0)
    AnimSys.image_animplay(img, 0, true, 0)
  end
end
