-- The enchanted sword: a crimson ring sweeps round the swordswoman and a
-- pale flash follows it.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local ring = { anim_rect(540, 280, 200, 14, 230, 70, 90, 220), anim_rect(540, 440, 200, 14, 230, 70, 90, 220),
                 anim_rect(540, 280, 14, 174, 230, 70, 90, 220), anim_rect(726, 280, 14, 174, 230, 70, 90, 220) }
  for i, side in ipairs(ring) do
    anim_show(side, 0.05 * i, 0.9, 0.12)
  end
  AnimSys.image_slide(ring[1], 0.15, 0.8, 0, -50)
  AnimSys.image_slide(ring[2], 0.15, 0.8, 0, 50)
  AnimSys.image_slide(ring[3], 0.15, 0.8, -50, 0)
  AnimSys.image_slide(ring[4], 0.15, 0.8, 50, 0)
  local flash = anim_rect(0, 0, 1280, 720, 255, 240, 240, 90)
  anim_show(flash, 0.5, 0.9, 0.1)
end
