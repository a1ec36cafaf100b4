-- The melting beam gathering: a red glow swells over the boss's head and a
-- thin beam reaches out from it.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local glow = anim_rect(580, 60, 120, 120, 255, 80, 40, 200)
  anim_show(glow, 0, 2.8, 0.3)
  local beam = anim_rect(630, 100, 20, 20, 255, 200, 120, 230)
  AnimSys.image_slide(beam, 0.6, 1.9, 0, 300)
  anim_show(beam, 0.5, 2.8, 0.2)
end
