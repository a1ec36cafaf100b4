-- The fall of Grathol's third form: black smoke rises from it and thins away.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local smoke = anim_rect(560, 200, 160, 260, 20, 10, 30, 200)
  anim_show(smoke, 0, 1.6, 0.5)
  AnimSys.image_slide(smoke, 0, 1.6, 0, -120)
end
