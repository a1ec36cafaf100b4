-- The commander's wall of light toward the south: a wide band runs
-- from it to the floor's edge, then a white flash.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local beam = anim_rect(520, 240, 240, 240, 255, 90, 90, 200)
  AnimSys.image_slide(beam, 0, 0.5, 0, 480)
  anim_show(beam, 0, 0.7, 0.1)
  local flash = anim_rect(0, 0, 1280, 720, 255, 255, 255, 120)
  anim_show(flash, 0.3, 0.8, 0.2)
end
