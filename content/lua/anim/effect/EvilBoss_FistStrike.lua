-- The keeper's fists: two dark blocks rise over it and come down.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local left = anim_rect(400, 120, 140, 140, 70, 24, 100, 240)
  local right = anim_rect(740, 120, 140, 140, 70, 24, 100, 240)
  for _, fist in ipairs({left, right}) do
    anim_show(fist, 0, 2.3, 0.3)
    AnimSys.image_slide(fist, 1.6, 2.0, 0, 260)
  end
end
