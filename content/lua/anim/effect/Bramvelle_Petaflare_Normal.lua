-- The peta flare: an orange sun swells in the middle.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local tint = anim_rect(0, 0, 1280, 720, 255, 140, 40, 90)
  anim_show(tint, 0, 1.6, 0.3)
  local sun = anim_rect(500, 220, 280, 280, 255, 200, 80, 230)
  anim_show(sun, 0.2, 1.2, 0.2)
end
