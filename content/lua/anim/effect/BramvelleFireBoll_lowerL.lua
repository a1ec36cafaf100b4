-- The winged boss's fireball, thrown down to the left: a hot core in an orange glow at
-- the middle of the screen, which the game carries along its flight.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.DungeonEffect)
  local glow = anim_rect(600, 320, 80, 80, 255, 130, 30, 170)
  AnimSys.image_animloop(glow, 8, 6, -0.5, 0, 0.4)
  AnimSys.image_animplay(glow, 0, true, 0)
  local core = anim_rect(620, 340, 40, 40, 255, 240, 160, 240)
  AnimSys.image_animloop(core, 1, 6, 4, 0, 2.0)
  AnimSys.image_animplay(core, 0, true, 0)
end
