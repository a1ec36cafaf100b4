-- The stance begins: a white ring swells around the angel.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  do
    local img = anim_rect(500, 140, 280, 280, 255, 255, 255, 150)
    anim_show(img, 0, 1.0, 0.3)
  end
end
