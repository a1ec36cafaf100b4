-- Script 1, the floor announcement: setup_effect(t), t[1] the floor number
-- (unused by the sample picture). The banner fades in and out.
function setup_effect(t)
  AnimSys.set_priority(eDrawPriority.FloorAnnounce)
  local banner = AnimSys.regist_image(TexFloorAnnounce, 0, 0, 0, 640, 96, LoadWhenDrawn)
  AnimSys.image_position(banner, 640, 200)
  anim_show(banner, 0, 2.0, 0.4)
end
