-- The destruction beam: a band five cells wide pouring down from the tree.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  do
    local img = anim_rect(390, 400, 500, 900, 255, 230, 140, 200)
    anim_show(img, 0.3, 2.1, 0.2)
  end
  do
    local img = anim_rect(490, 400, 300, 900, 255, 255, 230, 230)
    anim_show(img, 0.4, 2.1, 0.2)
  end
end
