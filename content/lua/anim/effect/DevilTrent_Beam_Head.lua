-- The beam's source: a white-hot glow at the tree's face.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  do
    local img = anim_rect(560, 160, 160, 120, 255, 250, 220, 240)
    anim_show(img, 0, 2.1, 0.3)
  end
end
