-- From the first launch through the tutorial to level 10: installs that reached each step.
SELECT
    uniqExactIf(install_id, name = 'onboarding_first_launch') AS first_launch,
    uniqExactIf(install_id, name = 'ui_button_clicked'
        AND visitParamExtractString(params, 'button') = 'TutorialSkipped_UI') AS tutorial_done,
    uniqExactIf(install_id, name = 'puzzle_completed' AND visitParamExtractInt(params, 'level') = 1) AS level_1,
    uniqExactIf(install_id, name = 'puzzle_completed' AND visitParamExtractInt(params, 'level') = 2) AS level_2,
    uniqExactIf(install_id, name = 'puzzle_completed' AND visitParamExtractInt(params, 'level') = 5) AS level_5,
    uniqExactIf(install_id, name = 'puzzle_completed' AND visitParamExtractInt(params, 'level') = 10) AS level_10
FROM events FINAL
WHERE reporter = 'events'
