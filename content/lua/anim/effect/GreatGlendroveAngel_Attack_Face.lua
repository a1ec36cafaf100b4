-- The angel's face blazes as it strikes.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  do
    local img = anim_rect(600, 130, 80, 70, 255, 250, 210, 240)
    anim_show(img, 0, 1.6, 0.2)
  end
end
