-- A monster house wakes: a red band sweeps across the middle of the screen
-- with a warning sound, then fades.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local band = anim_rect(-1280, 300, 1280, 120, 200, 30, 30, 180)
  AnimSys.image_slide(band, 0, 0.4, 1280, 0)
  anim_show(band, 0, 1.6, 0.3)
  local edge = anim_rect(-1280, 296, 1280, 4, 255, 220, 220, 255)
  AnimSys.image_slide(edge, 0.05, 0.45, 1280, 0)
  anim_show(edge, 0, 1.6, 0.3)
  AnimSys.se_play(eSEType.SE0001, 0.1)
  AnimSys.se_play(eSEType.SE0001, 0.5)
end
