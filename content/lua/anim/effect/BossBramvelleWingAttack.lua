-- The wing sweep: the wings swing down and out from the body, then settle.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.DungeonEffect)
  local body = anim_rect(540, 180, 200, 200, 150, 30, 50, 240)
  anim_show(body, 0, 0.9, 0.05)
  local left = anim_rect(370, 190, 170, 110, 240, 170, 50, 230)
  AnimSys.image_slide(left, 0.1, 0.4, -120, 140)
  anim_show(left, 0, 0.9, 0.05)
  local right = anim_rect(740, 190, 170, 110, 240, 170, 50, 230)
  AnimSys.image_slide(right, 0.1, 0.4, 120, 140)
  anim_show(right, 0, 0.9, 0.05)
  local gust = anim_rect(240, 380, 800, 60, 255, 240, 200, 120)
  anim_show(gust, 0.25, 0.6, 0.1)
end
