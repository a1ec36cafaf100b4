-- The tree flinging its nails: its crown flares orange.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  do
    local img = anim_rect(450, 40, 380, 150, 255, 140, 40, 150)
    anim_show(img, 0, 0.57, 0.15)
  end
end
