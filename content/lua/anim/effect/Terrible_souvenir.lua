-- The terrible souvenir: a faded red haze with a pale window in the middle.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local tint = anim_rect(0, 0, 1280, 720, 120, 40, 60, 100)
  anim_show(tint, 0, 1.5, 0.3)
  local window = anim_rect(490, 220, 300, 280, 240, 220, 230, 200)
  anim_show(window, 0.2, 1.1, 0.2)
end
