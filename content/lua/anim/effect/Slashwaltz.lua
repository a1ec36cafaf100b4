-- The waltz of blades: a pale ring turns round the dancer and widens.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local ring = { anim_rect(520, 250, 240, 16, 230, 230, 255, 220), anim_rect(520, 470, 240, 16, 230, 230, 255, 220),
                 anim_rect(520, 250, 16, 236, 230, 230, 255, 220), anim_rect(744, 250, 16, 236, 230, 230, 255, 220) }
  for i, side in ipairs(ring) do
    anim_show(side, 0.05 * i, 1.1, 0.15)
  end
  AnimSys.image_slide(ring[1], 0.2, 1.0, 0, -60)
  AnimSys.image_slide(ring[2], 0.2, 1.0, 0, 60)
  AnimSys.image_slide(ring[3], 0.2, 1.0, -60, 0)
  AnimSys.image_slide(ring[4], 0.2, 1.0, 60, 0)
end
