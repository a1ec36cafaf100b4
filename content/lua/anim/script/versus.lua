-- Script 3, the versus screen of a boss fight: setup_effect(kind, partner)
-- with the battle-matching kind (1 to 8) and whether the partner who joins the
-- boss fights is along. Two bands close in over a dark screen, hold, and part.
-- It runs 4.5 s, past the 3.75 s at which the versus screen stops it, so a
-- player who waits sees it cut there.
function setup_effect(kind, partner)
  AnimSys.set_priority(eDrawPriority.CutInEffect)
  local shade = anim_rect(0, 0, 1280, 720, 0, 0, 0, 200)
  anim_show(shade, 0, 4.5, 0.25)
  -- Each kind has a colour of its own; later kinds take the last.
  local colours = {{200, 40, 40}, {40, 90, 200}, {40, 160, 80}, {200, 150, 30},
                   {150, 60, 190}, {30, 170, 180}, {210, 90, 140}, {120, 120, 120}}
  local c = colours[kind] or colours[#colours]
  local upper = anim_rect(0, 200, 1280, 120, c[1], c[2], c[3], 255)
  AnimSys.image_position(upper, -1280, 200)
  AnimSys.image_slide(upper, 0, 0.4, 1280, 0)
  anim_show(upper, 0, 4.5, 0.2)
  local lower = anim_rect(0, 400, 1280, 120, 240, 240, 240, 255)
  AnimSys.image_position(lower, 1280, 400)
  AnimSys.image_slide(lower, 0, 0.4, -1280, 0)
  anim_show(lower, 0, 4.5, 0.2)
  if partner then
    local mark = anim_rect(600, 330, 80, 60, c[1], c[2], c[3], 255)
    anim_show(mark, 0.4, 4.5, 0.2)
  end
  AnimSys.se_play(eSEType.SE0001, 0.4)
end
