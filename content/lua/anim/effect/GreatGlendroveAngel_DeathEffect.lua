-- The angel's fall: a white flash that fades over the hall.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  do
    local img = anim_rect(0, 0, 1280, 720, 255, 255, 255, 220)
    anim_show(img, 0, 2.5, 0.6)
  end
  do
    local img = anim_rect(600, 190, 80, 170, 244, 240, 228, 255)
    anim_show(img, 0, 1.2, 0.4)
  end
end
