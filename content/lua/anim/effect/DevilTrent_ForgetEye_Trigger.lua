-- An eye opens in the sky: the view darkens around a glowing slit.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  do
    local img = anim_rect(0, 0, 1280, 720, 20, 0, 30, 120)
    anim_show(img, 0, 0.6, 0.2)
  end
  do
    local img = anim_rect(540, 330, 200, 60, 255, 60, 200, 230)
    anim_show(img, 0.1, 0.6, 0.2)
  end
end
