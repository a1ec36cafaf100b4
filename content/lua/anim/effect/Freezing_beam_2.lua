-- The player's frozen ray fired north-east: a pale beam over her three lines
-- with a bright core, fading out.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local beam = anim_rect(640, 80, 260, 260, 200, 240, 255, 120)
  anim_show(beam, 0, 0.6, 0.15)
  local core = anim_rect(705, 145, 130, 130, 255, 255, 255, 180)
  anim_show(core, 0.05, 0.45, 0.1)
end
