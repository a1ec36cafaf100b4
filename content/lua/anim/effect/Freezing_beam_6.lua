-- The player's frozen ray fired south-west: a pale beam over her three lines
-- with a bright core, fading out.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local beam = anim_rect(380, 360, 260, 260, 200, 240, 255, 120)
  anim_show(beam, 0, 0.6, 0.15)
  local core = anim_rect(445, 425, 130, 130, 255, 255, 255, 180)
  anim_show(core, 0.05, 0.45, 0.1)
end
