-- The shrine maiden boss's fall: a red flash and a pillar of pale light
-- where she vanishes.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local flash = anim_rect(0, 0, 1280, 720, 255, 220, 220, 140)
  anim_show(flash, 0, 0.6, 0.2)
  local pillar = anim_rect(600, 0, 80, 460, 255, 255, 240, 200)
  anim_show(pillar, 0.1, 1.6, 0.3)
end
