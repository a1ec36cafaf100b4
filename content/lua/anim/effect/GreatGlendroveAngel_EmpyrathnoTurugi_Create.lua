-- The angel forges a great sword overhead before the earth shakes.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  do
    local img = anim_rect(620, 40, 40, 280, 230, 240, 255, 240)
    anim_show(img, 0, 1.2, 0.3)
  end
end
