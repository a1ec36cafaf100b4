-- The frozen field over its boss: a pale ring of cold and a slow shimmer
-- drawn around the middle of the screen, which the game keeps on the boss,
-- repeating until the field ends.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.DungeonEffect)
  local ring = anim_rect(560, 300, 160, 120, 170, 220, 255, 70)
  AnimSys.image_animloop(ring, 8, 6, -0.5, 0, 2.0)
  AnimSys.image_animplay(ring, 0, true, 0)
  local shimmer = anim_rect(610, 250, 60, 110, 230, 245, 255, 110)
  AnimSys.image_animloop(shimmer, 6, 4, -0.5, 0, 1.2)
  AnimSys.image_animplay(shimmer, 0, true, 0)
end
