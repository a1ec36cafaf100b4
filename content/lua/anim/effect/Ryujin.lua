-- Grathol's dragon blessing: a red-gold band sweeps over the view.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local band = anim_rect(0, 260, 1280, 200, 220, 120, 40, 120)
  anim_show(band, 0, 1.6, 0.3)
  AnimSys.image_slide(band, 0, 1.6, 0, -120)
end
