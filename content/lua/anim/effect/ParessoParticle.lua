-- The sleeping spring's drowsy petals: a soft pink haze over the screen's
-- middle and a few pale motes drifting up, gone after a second and a half.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local haze = anim_rect(440, 220, 400, 280, 255, 200, 230, 90)
  anim_show(haze, 0, 1.5, 0.3)
  local motes = anim_rect(560, 260, 160, 160, 255, 240, 250, 140)
  AnimSys.image_animloop(motes, 4, 0, -6, 0, 1.5)
  anim_show(motes, 0.1, 1.5, 0.3)
end
