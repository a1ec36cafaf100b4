-- The harmonica's three lines of sound toward the north-east: a warm tint and
-- three notes flying out along the facing and the two lines beside it.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local tint = anim_rect(0, 0, 1280, 720, 200, 150, 60, 60)
  anim_show(tint, 0, 1.0, 0.2)
  local note1 = anim_rect(600, 320, 80, 80, 255, 230, 150, 210)
  AnimSys.image_slide(note1, 0.05, 0.65, 0, -340)
  anim_show(note1, 0.05, 0.80, 0.1)
  local note2 = anim_rect(600, 320, 80, 80, 255, 230, 150, 210)
  AnimSys.image_slide(note2, 0.10, 0.70, 600, -340)
  anim_show(note2, 0.10, 0.85, 0.1)
  local note3 = anim_rect(600, 320, 80, 80, 255, 230, 150, 210)
  AnimSys.image_slide(note3, 0.15, 0.75, 600, 0)
  anim_show(note3, 0.15, 0.90, 0.1)
end
