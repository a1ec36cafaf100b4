-- Script 0, the cut-in: setup_effect(n) with the cut-in number. Picture
-- n + 5 of the cut-in pictures slides in over a dark band, holds, and goes.
function setup_effect(n)
  AnimSys.set_priority(eDrawPriority.CutInEffect)
  local band = anim_rect(0, 200, 1280, 320, 0, 0, 0, 160)
  anim_show(band, 0, 1.8, 0.2)
  local picture = AnimSys.regist_image(TexCutIn, n + 5, 0, 0, 640, 360, LoadWhenDrawn)
  AnimSys.image_position(picture, 1600, 360)
  AnimSys.image_slide(picture, 0, 0.3, -960, 0)
  AnimSys.image_slide(picture, 1.5, 1.8, -960, 0)
  AnimSys.image_animplay(picture, 0, false, 1.8)
  AnimSys.se_play(eSEType.SE0001, 0)
  AnimSys.voice_play(1, 0.2)
end
