# The DAT loader, its rule tables and the validation log.
target_sources(tlx_model PRIVATE
  Loader.cpp
  LoadRules.cpp
  LoadRulesTimers.cpp
  LoadRulesAnalog.cpp
  LoadRulesIds.cpp
  LoadRulesCodes.cpp
  LoadRulesMacros.cpp
  LoadRulesCourtesy.cpp
  LoadRulesSwitches.cpp
  FactoryCodes.cpp
  ValidationLog.cpp
)
target_link_libraries(tlx_model PUBLIC tlx_tables)
