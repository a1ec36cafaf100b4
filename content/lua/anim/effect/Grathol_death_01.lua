-- Grathol's rising: a dark glow swells round it and breaks into light.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local glow = anim_rect(540, 220, 200, 240, 60, 0, 60, 200)
  anim_show(glow, 0, 1.4, 0.3)
  local light = anim_rect(0, 0, 1280, 720, 255, 240, 255, 140)
  anim_show(light, 1.2, 1.8, 0.2)
end
