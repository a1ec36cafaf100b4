-- The counter pillar: a shadow, then a pillar crashes on the attackers.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  do
    local img = anim_rect(540, 420, 200, 60, 20, 20, 20, 160)
    anim_show(img, 0, 1.05, 0.2)
  end
  do
    local img = anim_rect(540, 0, 200, 480, 140, 100, 60, 255)
    anim_show(img, 1.05, 3.4, 0.2)
  end
end
