block figure fig.tex x.maximum=100 x.step=20 x.sub_step=10 x.decimals=0 \
  left_y.maximum=10 left_y.step=2 left_y.sub_step=1 second_scale=j \
  right_y.maximum=500 right_y.step=100 'label_bottom=Zeit $t$ / min' \
  'label_top=Aufheizen des Kessels' 'label_right=Druck $p$ / kPa' \
  'label_left=Temperatur $\vartheta$ / $^\circ$C' width_mm=110 height_mm=75 \
  'caption=Zweite lineare Skala' 'heading=Kessel 2' \
  latex_label=fig:zweiteskala language=e save_file_name=kessel.sav \
  save_comment=Aufheizkurve
block series temperatur.dat 'text=$\diamond$'
block end
block series druck.dat 'text=$\triangle$'
block end
