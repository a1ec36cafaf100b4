-- The lunarabbit march, in front: a row of pale shapes hops across the view.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  for i = 0, 5 do
    local hop = anim_rect(80 + i * 200, 420, 90, 90, 240, 240, 255, 220)
    anim_show(hop, 0.1 * i, 1.4, 0.15)
  end
end
