-- The inferno reformation: a red column rises over the caster.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local tint = anim_rect(0, 0, 1280, 720, 200, 40, 20, 90)
  anim_show(tint, 0, 1.4, 0.3)
  local column = anim_rect(590, 60, 100, 600, 255, 120, 40, 230)
  anim_show(column, 0.1, 1.2, 0.2)
  local band = anim_rect(0, 340, 1280, 40, 255, 220, 120, 160)
  anim_show(band, 0.4, 1.0, 0.15)
end
