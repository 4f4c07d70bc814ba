;;; RINGS draws a row of circles; the radius and count are globals that
;;; keep the last values and start from defaults when never set.

(defun C:RINGS (/ i)
  (or *rings-radius* (setq *rings-radius* 2.5))
  (if (not *rings-count*)
    (setq *rings-count* 3)
  )
  (setq i 0)
  (repeat *rings-count*
    (command "_.CIRCLE" (list (* i 10.0) 0.0) *rings-radius*)
    (setq i (1+ i))
  )
  (princ)
)
