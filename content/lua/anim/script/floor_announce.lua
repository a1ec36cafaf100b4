-- Script 1, the floor announcement: setup_effect(t), t[1] the zone id, t[2]
-- the floor number, t[3] whether the floor is a stronghold (1 or 0). The
-- banner shows the zone's name over "Floor n" ("Floor n" alone in a
-- stronghold or for a zone the sheet has no name of) and fades in and out.
function setup_effect(t)
  AnimSys.set_priority(eDrawPriority.FloorAnnounce)
  local banner = AnimSys.regist_image(TexFloorAnnounce, 0, 0, 0, 640, 96, LoadWhenDrawn)
  AnimSys.image_position(banner, 640, 200)
  local images = {banner}
  local stronghold = t[3] == true or t[3] == 1
  local zone = not stronghold and zone_label(640, 182, t[1]) or nil
  if zone then images[#images + 1] = zone end
  for _, img in ipairs(floor_label(640, zone and 222 or 200, t[2])) do images[#images + 1] = img end
  for _, img in ipairs(images) do anim_show(img, 0, 2.0, 0.4) end
end
