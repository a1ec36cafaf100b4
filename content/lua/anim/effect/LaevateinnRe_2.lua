-- The laevatainn swept toward the north-east: a red blade and its flare.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local tint = anim_rect(0, 0, 1280, 720, 220, 60, 30, 80)
  anim_show(tint, 0, 1.3, 0.3)
  local blade = anim_rect(440, 300, 400, 60, 255, 140, 60, 230)
  anim_show(blade, 0.2, 0.9, 0.15)
end
