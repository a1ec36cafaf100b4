-- The eye's gaze striking the room: a pale flash over all.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  do
    local img = anim_rect(0, 0, 1280, 720, 255, 200, 255, 110)
    anim_show(img, 0, 0.3, 0.1)
  end
end
