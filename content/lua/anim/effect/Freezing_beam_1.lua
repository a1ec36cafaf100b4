-- The player's frozen ray fired north: a pale beam over her three lines
-- with a bright core, fading out.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local beam = anim_rect(620, 60, 40, 300, 200, 240, 255, 120)
  anim_show(beam, 0, 0.6, 0.15)
  local core = anim_rect(630, 135, 20, 150, 255, 255, 255, 180)
  anim_show(core, 0.05, 0.45, 0.1)
end
