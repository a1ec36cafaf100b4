-- Script 4, the gacha: setup_effect(ids) with a table of the ids drawn. Each id
-- gets a card that flips in, one every 1.5 seconds, over a dark screen; the
-- screen clears a second after the last card.
function setup_effect(ids)
  AnimSys.set_priority(eDrawPriority.CutInEffect)
  local count = #ids
  local finish = 1.0 + 1.5 * count + 1.0
  local shade = anim_rect(0, 0, 1280, 720, 0, 0, 0, 200)
  anim_show(shade, 0, finish, 0.25)
  for i, id in ipairs(ids) do
    local x = 140 + ((i - 1) % 8) * 130
    local row = (i - 1 - (i - 1) % 8) / 8 -- whole rows of eight before it
    local y = 200 + row % 3 * 140
    local shadeOf = (id * 37) % 200 + 55
    local card = anim_rect(x, y, 100, 120, shadeOf, 255 - shadeOf, 180, 255)
    local at = 1.0 + 1.5 * (i - 1)
    anim_show(card, at, finish, 0.2)
    AnimSys.se_play(eSEType.SE0002, at)
  end
end
