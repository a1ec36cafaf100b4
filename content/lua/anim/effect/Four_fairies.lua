-- The four fairies: four small lights cross the screen one after another.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local tint = anim_rect(0, 0, 1280, 720, 120, 200, 120, 70)
  anim_show(tint, 0, 1.8, 0.3)
  local colours = {{255, 120, 120}, {120, 160, 255}, {120, 255, 140}, {255, 230, 120}}
  for i, c in ipairs(colours) do
    local light = anim_rect(200 + i * 180, 280, 80, 80, c[1], c[2], c[3], 230)
    anim_show(light, 0.1 * i, 1.3, 0.2)
  end
end
