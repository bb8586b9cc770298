block figure fig.tex x.maximum=7 x.step=1 x.decimals=0 left_y.maximum=1.8 \
  left_y.step=0.3 left_y.sub_step=0.1 'label_bottom=Winkel $\varphi$ / rad' \
  label_top=Schwingung 'label_right= ' 'label_left=Auslenkung $s$ / cm' \
  height_mm=70 \
  'caption=Symbole, quadratische Interpolation mit Clipping und Polygonzug' \
  heading=Pendel latex_label=fig:quadratisch language=f \
  save_file_name=pendel.sav 'save_comment=Schwingung und Ausgleichsgerade'
block series sinus.dat kind=1 clipping=j 'text=$\ast$'
block series gerade.dat symbols=n
block end
