-- Wyrmel's bubbles, in front: pale round shapes float up across the view.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  for i = 0, 6 do
    local bubble = anim_rect(90 + i * 170, 520 - (i % 3) * 60, 70, 70, 200, 240, 255, 180)
    AnimSys.image_slide(bubble, 0.08 * i, 1.0, 0, -260)
    anim_show(bubble, 0.08 * i, 1.2, 0.15)
  end
end
