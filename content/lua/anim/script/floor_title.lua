-- Script 2, the floor title: setup_effect(t), t[1] the floor number; the
-- title plate with "Floor n" on it slides down and fades.
function setup_effect(t)
  AnimSys.set_priority(eDrawPriority.FloorAnnounce)
  local plate = AnimSys.regist_image(TexFloorAnnounce, 1, 0, 0, 640, 96, LoadWhenDrawn)
  AnimSys.image_position(plate, 640, 60)
  local images = floor_label(640, 60, t[1])
  table.insert(images, 1, plate)
  for _, img in ipairs(images) do
    AnimSys.image_slide(img, 0, 0.5, 0, 40)
    anim_show(img, 0, 2.5, 0.5)
  end
end
