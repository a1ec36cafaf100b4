-- The lunalight charge: pale moonlight gathers over the charger in three
-- shrinking rings.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local tint = anim_rect(0, 0, 1280, 720, 30, 40, 90, 90)
  anim_show(tint, 0, 1.6, 0.3)
  local outer = anim_rect(490, 210, 300, 300, 200, 220, 255, 90)
  anim_show(outer, 0.05, 0.70, 0.20)
  local middle = anim_rect(550, 270, 180, 180, 220, 235, 255, 140)
  anim_show(middle, 0.40, 1.10, 0.20)
  local inner = anim_rect(600, 320, 80, 80, 245, 250, 255, 220)
  anim_show(inner, 0.80, 1.50, 0.20)
end
