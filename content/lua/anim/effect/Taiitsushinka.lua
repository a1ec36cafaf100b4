-- The taiyi true fire: a white-gold flame falls over the whole view.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local tint = anim_rect(0, 0, 1280, 720, 255, 210, 120, 90)
  anim_show(tint, 0, 1.5, 0.3)
  local flame = anim_rect(440, 0, 400, 720, 255, 240, 200, 220)
  anim_show(flame, 0.2, 1.1, 0.2)
  local band = anim_rect(0, 500, 1280, 60, 255, 160, 60, 160)
  anim_show(band, 0.5, 0.9, 0.15)
end
