-- The nova's front wings: pale bands on both sides.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local tint = anim_rect(0, 0, 1280, 720, 200, 200, 255, 90)
  anim_show(tint, 0, 1.5, 0.3)
  local core = anim_rect(540, 260, 200, 200, 240, 240, 255, 230)
  anim_show(core, 0.1, 1.2, 0.2)
  local band = anim_rect(0, 340, 1280, 40, 255, 255, 255, 160)
  anim_show(band, 0.3, 1.0, 0.15)
end
