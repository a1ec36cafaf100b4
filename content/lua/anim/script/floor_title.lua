-- Script 2, the floor title: setup_effect(t); the title plate slides down and fades.
function setup_effect(t)
  AnimSys.set_priority(eDrawPriority.FloorAnnounce)
  local plate = AnimSys.regist_image(TexFloorAnnounce, 1, 0, 0, 640, 96, LoadWhenDrawn)
  AnimSys.image_position(plate, 640, 60)
  AnimSys.image_slide(plate, 0, 0.5, 0, 40)
  anim_show(plate, 0, 2.5, 0.5)
end
