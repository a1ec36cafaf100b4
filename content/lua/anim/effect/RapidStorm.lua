-- Grathol's storm blessing: pale green streaks run across the view.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  for i = 0, 3 do
    local streak = anim_rect(-200, 120 + i * 140, 400, 24, 150, 240, 180, 170)
    anim_show(streak, 0.1 * i, 1.3 + 0.1 * i, 0.15)
    AnimSys.image_slide(streak, 0.1 * i, 1.3 + 0.1 * i, 1480, 0)
  end
end
