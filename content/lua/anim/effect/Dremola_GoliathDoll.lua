-- The giant doll: a towering shape drops over the target and crushes it.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local tint = anim_rect(0, 0, 1280, 720, 150, 90, 130, 80)
  anim_show(tint, 0, 1.3, 0.25)
  local doll = anim_rect(560, 0, 160, 260, 200, 80, 120, 230)
  AnimSys.image_slide(doll, 0.0, 0.5, 0, 260)
  anim_show(doll, 0.0, 1.1, 0.15)
  local dust = anim_rect(420, 480, 440, 60, 240, 230, 210, 170)
  anim_show(dust, 0.5, 1.2, 0.2)
end
