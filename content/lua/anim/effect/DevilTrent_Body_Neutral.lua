-- The tree boss's trunk and crown at rest, drawn around the middle of the
-- screen, which the game keeps on the tree: a dark bark trunk with a red-eyed
-- face under a heavy crown of leaves, swaying slowly.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.DungeonEffect)
  do
    local img = anim_rect(560, 150, 160, 260, 74, 46, 30, 255)
    AnimSys.image_animloop(img, 1, 6, 4, 0, 2.0)
    AnimSys.image_animplay(img, 0, true, 0)
  end
  do
    local img = anim_rect(450, 40, 380, 150, 34, 84, 40, 240)
    AnimSys.image_animloop(img, 1, 6, 4, 0, 2.0)
    AnimSys.image_animplay(img, 0, true, 0)
  end
  do
    local img = anim_rect(500, 10, 280, 80, 46, 110, 52, 230)
    AnimSys.image_animloop(img, 1, 6, 4, 0, 2.0)
    AnimSys.image_animplay(img, 0, true, 0)
  end
  do
    local img = anim_rect(590, 200, 30, 20, 230, 40, 40, 255)
    AnimSys.image_animloop(img, 1, 6, 4, 0, 2.0)
    AnimSys.image_animplay(img, 0, true, 0)
  end
  do
    local img = anim_rect(660, 200, 30, 20, 230, 40, 40, 255)
    AnimSys.image_animloop(img, 1, 6, 4, 0, 2.0)
    AnimSys.image_animplay(img, 0, true, 0)
  end
  do
    local img = anim_rect(600, 270, 80, 16, 20, 10, 8, 255)
    AnimSys.image_animloop(img, 1, 6, 4, 0, 2.0)
    AnimSys.image_animplay(img, 0, true, 0)
  end
  do
    local img = anim_rect(520, 390, 240, 30, 60, 36, 24, 255)
    AnimSys.image_animloop(img, 1, 6, 4, 0, 2.0)
    AnimSys.image_animplay(img, 0, true, 0)
  end
end
