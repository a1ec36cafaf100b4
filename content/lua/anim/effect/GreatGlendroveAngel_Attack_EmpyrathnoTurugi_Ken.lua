-- The sword's flashes across the struck one.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  do
    local img = anim_rect(440, 340, 400, 24, 255, 255, 240, 240)
    anim_show(img, 0, 0.5, 0.1)
  end
  do
    local img = anim_rect(620, 160, 24, 400, 255, 255, 240, 240)
    anim_show(img, 0.2, 0.8, 0.1)
  end
end
