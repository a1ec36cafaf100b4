-- The winged boss falls: the body flashes, bursts in white and fades while
-- the wings drop away.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.DungeonEffect)
  local body = anim_rect(540, 180, 200, 200, 150, 30, 50, 240)
  anim_show(body, 0, 3.0, 0.5)
  local left = anim_rect(370, 190, 170, 110, 230, 150, 40, 220)
  AnimSys.image_slide(left, 0.5, 3.0, -60, 260)
  anim_show(left, 0, 3.0, 0.5)
  local right = anim_rect(740, 190, 170, 110, 230, 150, 40, 220)
  AnimSys.image_slide(right, 0.5, 3.0, 60, 260)
  anim_show(right, 0, 3.0, 0.5)
  for i = 0, 2 do
    local half = 90 * (i + 1)
    local burst = anim_rect(640 - half, 280 - half, 2 * half, 2 * half, 255, 240, 220, 150 - 40 * i)
    anim_show(burst, 1.0 + 0.4 * i, 4.2 + 0.4 * i, 0.4)
  end
  local flash = anim_rect(0, 0, 1280, 720, 255, 255, 255, 120)
  anim_show(flash, 2.4, 5.6, 0.8)
end
