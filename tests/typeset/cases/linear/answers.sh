block figure fig.tex x.sub_step=1 x.decimals=0 left_y.maximum=25 left_y.step=5 \
  left_y.sub_step=1 left_y.decimals=0 'label_bottom=Spannung $U$ / V' \
  label_top=Kennlinie 'label_right=Widerstand $R$' 'label_left=Strom $I$ / mA' \
  width_mm=100 height_mm=70 'caption=Lineare Achsen' \
  'heading=Ohmscher Widerstand' latex_label=fig:linear language=g \
  save_file_name=linear.sav 'save_comment=Lineare Achsen'
block series mess.dat line=n 'text=$\circ$'
block end
