-- Dolvane's call to the floor's beasts: a warm glow rises round the view and
-- a ring of small brown shapes gathers toward the middle.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local glow = anim_rect(0, 0, 1280, 720, 200, 150, 80, 70)
  anim_show(glow, 0, 1.4, 0.25)
  for i = 0, 5 do
    local beast = anim_rect(100 + i * 200, 560, 80, 60, 140, 90, 50, 230)
    AnimSys.image_slide(beast, 0.1 * i, 1.0, (640 - (140 + i * 200)) / 2, -200)
    anim_show(beast, 0.1 * i, 1.2, 0.15)
  end
end
