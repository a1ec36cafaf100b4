-- The omen's rabbit beam, fired: the view dims violet and a pale band of
-- light widens across it.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local tint = anim_rect(0, 0, 1280, 720, 60, 20, 90, 110)
  anim_show(tint, 0, 1.4, 0.3)
  local band = anim_rect(0, 330, 1280, 60, 230, 200, 255, 200)
  anim_show(band, 0.2, 1.0, 0.2)
  local core = anim_rect(0, 350, 1280, 20, 255, 255, 255, 240)
  anim_show(core, 0.3, 0.8, 0.15)
end
